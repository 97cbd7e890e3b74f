# Key expressions and NTX index files.
# add_library(xbase_index key_expr.cpp ntx_index.cpp ...)
# target_link_libraries(xbase_index PUBLIC xbase_base)
