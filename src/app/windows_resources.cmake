# The Windows programs' resources: the icon, made at build time from the icon's pictures in
# data/icons with icoutils' icotool (the 256-pixel one kept as PNG, as Windows takes it), and
# the version information.
enable_language(RC)
find_program(TOLVAN_ICOTOOL icotool REQUIRED)
set(tolvan_icon_dir ${PROJECT_SOURCE_DIR}/data/icons)
set(tolvan_icon_pictures)
foreach(size 16 32 48 64 128)
    list(APPEND tolvan_icon_pictures ${tolvan_icon_dir}/tolvan-viewer-${size}.png)
endforeach()
set(tolvan_icon ${CMAKE_CURRENT_BINARY_DIR}/tolvan-viewer.ico)
add_custom_command(OUTPUT ${tolvan_icon}
    COMMAND ${TOLVAN_ICOTOOL} -c -o ${tolvan_icon} ${tolvan_icon_pictures}
        --raw=${tolvan_icon_dir}/tolvan-viewer-256.png
    DEPENDS ${tolvan_icon_pictures} ${tolvan_icon_dir}/tolvan-viewer-256.png
    COMMENT "Making tolvan-viewer.ico")

# tolvan_windows_resources(TARGET DESCRIPTION)
function(tolvan_windows_resources target description)
    set(TOLVAN_RC_NAME ${target})
    set(TOLVAN_RC_FILE ${target}.exe)
    set(TOLVAN_RC_DESCRIPTION ${description})
    set(TOLVAN_RC_ICON ${tolvan_icon})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${tolvan_icon})
    target_sources(${target} PRIVATE ${rc} ${tolvan_icon})
endfunction()
