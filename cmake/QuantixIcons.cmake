# Renders an SVG file to a square PNG at build time with rsvg-convert (Debian librsvg2-bin).
# Each rendering is an output of the calling folder: a target there must list it (as a source,
# or through add_custom_target DEPENDS) for it to be built.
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

# The same picture as the program reads its own, in Qt's 32-bit form on a little-endian
# machine: blue, green, red and alpha bytes row by row and nothing else (the side is the square
# root of a quarter of the size). A name ending in ".argb32pm" gets colours premultiplied by
# the alpha, rounded as Qt rounds them (what QPixmap keeps, so it can use the bytes as they
# are); ".argb32" keeps them straight (what a window icon is handed on as). Compiled in
# uncompressed, such a picture is read without a PNG decoder and without the look through the
# image plugins that every QImageReader makes first.
function(quantix_render_argb svg size picture)
    get_filename_component(folder ${picture} DIRECTORY)
    if(picture MATCHES "\\.argb32pm$")
        set(premultiply -channel RGB -fx "floor(u*u.a*255+0.5)/255" +channel)
    elseif(picture MATCHES "\\.argb32$")
        set(premultiply)
    else()
        message(FATAL_ERROR "quantix_render_argb: ${picture} is neither .argb32 nor .argb32pm")
    endif()
    add_custom_command(
        OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${picture}.png ${svg}
        COMMAND ${QUANTIX_IMAGEMAGICK_CONVERT} ${picture}.png ${premultiply} -depth 8
            BGRA:${picture}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${picture}.png
        DEPENDS ${svg}
        VERBATIM)
endfunction()

# A copy of an SVG file with some of its colours replaced, for a variant of a picture: `colours`
# is a list of "#from=#to" pairs, each colour written in the file as it is given.
set(QUANTIX_RECOLOUR_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RecolourSvg.cmake)
function(quantix_recolour_svg svg colours out)
    string(REPLACE ";" "," pairs "${colours}")
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${svg} -DOUT=${out} -DCOLOURS=${pairs}
            -P ${QUANTIX_RECOLOUR_SCRIPT}
        DEPENDS ${svg} ${QUANTIX_RECOLOUR_SCRIPT}
        VERBATIM)
endfunction()
