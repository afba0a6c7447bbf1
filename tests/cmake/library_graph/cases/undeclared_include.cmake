include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
set(SL_LIB_mode_DEPS engine_base)
