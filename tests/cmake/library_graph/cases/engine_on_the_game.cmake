include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
list(APPEND SL_LIB_engine_base_DEPS battle)
