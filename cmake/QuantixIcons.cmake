# Renders an SVG file to a square PNG at build time with rsvg-convert (Debian librsvg2-bin).
# The PNG (or RGBA file) is an output of the calling folder: a target there must list it (as a source, or
# through add_custom_target DEPENDS) for it to be built.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUANTIX_IMAGEMAGICK_CONVERT convert REQUIRED)

function(quantix_render_png svg size png)
    get_filename_component(folder ${png} DIRECTORY)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
        DEPENDS ${svg}
        VERBATIM)
endfunction()

# The same picture as the program reads its own: the straight blue, green, red and alpha bytes
# of the PNG rendering (Qt's ARGB32 on a little-endian machine), row by row, nothing else (the side is the square root of a quarter of the size). Compiled in
# uncompressed, such a picture is read without a PNG decoder and without the look through the
# image plugins that every QImageReader makes first.
function(quantix_render_rgba svg size rgba)
    get_filename_component(folder ${rgba} DIRECTORY)
    add_custom_command(
        OUTPUT ${rgba}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${rgba}.png ${svg}
        COMMAND ${QUANTIX_IMAGEMAGICK_CONVERT} ${rgba}.png -depth 8 BGRA:${rgba}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${rgba}.png
        DEPENDS ${svg}
        VERBATIM)
endfunction()
