# Every command refuses a level that cannot set up a battle the same way: exit status 2 and one
# message naming the level file and the member at fault. Runs on a copy of the data folder with
# broken levels written into it.
set(_data ${WORK_DIR}/broken_levels_data)
file(REMOVE_RECURSE ${_data})
file(COPY ${DATA_DIR}/ DESTINATION ${_data})

set(_team "\"statue\": \"Units/Statue\", \"statueHealth\": 1500, \"unitTypes\": [\"MINER\"], \"startingUnits\": [\"MINER\"]")
set(_crowd "\"SWORDSMAN\"")
foreach(_i RANGE 1 25)
  string(APPEND _crowd ", \"SWORDSMAN\"")
endforeach()
# name | level text | member the message names
set(_cases
  "Empty|{}|levelType"
  "NoEnemy|{\"levelType\": 0, \"friendlyTeam\": {${_team}}}|enemyTeam"
  "TypePastTheLast|{\"levelType\": 6, \"friendlyTeam\": {${_team}}, \"enemyTeam\": {${_team}}}|levelType"
  "StatueHealthZero|{\"levelType\": 0, \"friendlyTeam\": {${_team}}, \"enemyTeam\": {${_team}, \"statueHealth\": 0}}|enemyTeam.statueHealth"
  "NoSuchStatue|{\"levelType\": 0, \"friendlyTeam\": {${_team}, \"statue\": \"Units/Colossus\"}, \"enemyTeam\": {${_team}}}|friendlyTeam.statue"
  "OverTheCap|{\"levelType\": 0, \"friendlyTeam\": {${_team}}, \"enemyTeam\": {${_team}, \"startingUnits\": [${_crowd}]}}|enemyTeam.startingUnits")

set(ENV{SIEGELINE_DATA} ${_data})
set(_failures "")
foreach(_case IN LISTS _cases)
  string(FIND "${_case}" "|" _a)
  string(FIND "${_case}" "|" _b REVERSE)
  string(SUBSTRING "${_case}" 0 ${_a} _name)
  math(EXPR _start "${_a} + 1")
  math(EXPR _len "${_b} - ${_a} - 1")
  string(SUBSTRING "${_case}" ${_start} ${_len} _text)
  math(EXPR _start "${_b} + 1")
  string(SUBSTRING "${_case}" ${_start} -1 _member)
  file(WRITE ${_data}/Levels/${_name}.json "${_text}")
  foreach(_command "simulate;--seed;1" "screenshot;--frames;1;--out;${WORK_DIR}/broken.png" "play;--mute")
    list(GET _command 0 _word)
    list(SUBLIST _command 1 -1 _rest)
    execute_process(COMMAND ${SIEGELINE} ${_word} --level ${_name} ${_rest}
                    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
    if(NOT _rc EQUAL 2)
      list(APPEND _failures "${_word} ${_name}: exit ${_rc}, not 2")
    endif()
    if(NOT _err MATCHES "siegeline ${_word}: [^\n]*Levels/${_name}\\.json at ${_member}: ")
      list(APPEND _failures "${_word} ${_name}: no message naming the file and ${_member}:\n${_err}")
    endif()
    if(NOT _out STREQUAL "")
      list(APPEND _failures "${_word} ${_name}: printed a result:\n${_out}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${_data})
if(_failures)
  string(JOIN "\n" _text ${_failures})
  message(FATAL_ERROR "${_text}")
endif()
