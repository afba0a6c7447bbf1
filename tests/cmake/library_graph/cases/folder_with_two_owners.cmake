include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
set(SL_LIB_other_FOLDERS game/mode)
