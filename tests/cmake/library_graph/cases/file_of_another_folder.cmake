include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
list(APPEND SL_TARGET_mode_SOURCES game/battle/battle.cpp)
