# Test fixture of the Windows GUI suites: makes the Wine prefix ($ENV{WINEPREFIX}) when it is
# missing and puts the fonts the offscreen platform reads into its C:\windows\Fonts, which the
# GUI test main names as QT_QPA_FONTDIR: DejaVu, and from WINE_FONTS the faces the windows meet
# under Wine's own platform, its Tahoma (the system's message-box font there) and its bitmap-only
# "MS Sans Serif".  cmake -DFONTS=<dir> [-DWINE_FONTS=<dir>] -P WinePrefixFonts.cmake
set(prefix "$ENV{WINEPREFIX}")
if(NOT prefix)
    message(FATAL_ERROR "WINEPREFIX is not set")
endif()
if(NOT EXISTS "${prefix}/system.reg")
    execute_process(COMMAND wineboot -i RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    execute_process(COMMAND wineserver -w)
    if(failed OR NOT EXISTS "${prefix}/drive_c/windows")
        message(FATAL_ERROR "wineboot could not make the prefix ${prefix}")
    endif()
endif()
file(GLOB fonts "${FONTS}/DejaVuSans*.ttf")
if(NOT fonts)
    message(FATAL_ERROR "no DejaVu fonts in ${FONTS} (Debian package fonts-dejavu-core)")
endif()
if(WINE_FONTS)
    file(GLOB wine_fonts "${WINE_FONTS}/tahoma*.ttf" "${WINE_FONTS}/ms_sans_serif.ttf")
    if(NOT wine_fonts)
        message(FATAL_ERROR "no Tahoma in ${WINE_FONTS} (Debian package fonts-wine)")
    endif()
    list(APPEND fonts ${wine_fonts})
endif()
file(COPY ${fonts} DESTINATION "${prefix}/drive_c/windows/Fonts")
