# tolvan_add_library(NAME SOURCE...): one static library of src/, seen from src/ and built with
# the project's warnings.
function(tolvan_add_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    tolvan_target_warnings(${name})
endfunction()
