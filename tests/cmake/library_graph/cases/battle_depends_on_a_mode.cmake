include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
list(APPEND SL_LIB_battle_DEPS mode)
