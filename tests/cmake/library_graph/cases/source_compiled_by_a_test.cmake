include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
list(APPEND SL_TARGETS some_test)
set(SL_TARGET_some_test_SOURCES game/other/other.cpp)
