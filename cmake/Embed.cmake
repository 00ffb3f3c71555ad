# embed_file(FILE SYMBOL OUT_VAR): turns FILE into a generated .cpp that defines
#   extern const unsigned char SYMBOL[]; extern const std::size_t SYMBOL_size;
# so the data ships inside the executable (and the browser build) with no file to find at run time.
function(embed_file file symbol out_var)
  set(out ${CMAKE_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/EmbedRun.cmake
    COMMENT "Embedding ${file}")
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
