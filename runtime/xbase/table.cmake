# DBF tables, record locking, memory-variable files.
# add_library(xbase table.cpp ...)
# target_link_libraries(xbase PUBLIC xbase_index)
