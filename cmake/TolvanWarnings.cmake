# Every target of the project gets the same warnings; CI turns them into errors.
function(tolvan_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(TOLVAN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
