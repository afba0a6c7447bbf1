include(${CMAKE_CURRENT_LIST_DIR}/../base.cmake)
list(REMOVE_ITEM SL_TARGETS other)
