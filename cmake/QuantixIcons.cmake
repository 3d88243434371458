# Renders an SVG file to a square PNG at build time with rsvg-convert (Debian librsvg2-bin).
# The PNG is an output of the calling folder: a target there must list it (as a source, or
# through add_custom_target DEPENDS) for it to be built.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(quantix_render_png svg size png)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
        DEPENDS ${svg}
        VERBATIM)
endfunction()
