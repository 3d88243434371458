# What cmake --install puts in place beside the programs, and the Debian package that CPack's
# DEB generator makes of it (scripts/package-deb.sh).
include(GNUInstallDirs)

# Debian's layout: man pages and the changelog gzipped, the copyright file in Debian's form in
# place of the licence. Off for a plain cmake --install.
option(QUANTIX_DEBIAN_LAYOUT "Install in the layout of a Debian package" OFF)
set(QUANTIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quantix)

find_program(QUANTIX_GZIP gzip)

# quantix_install_man(PAGE): a man page of docs/man into man1, gzipped for Debian.
function(quantix_install_man page)
    set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
    if(QUANTIX_DEBIAN_LAYOUT)
        set(gz ${PROJECT_BINARY_DIR}/man/${page}.gz)
        quantix_gzip(${source} ${gz})
        install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES ${source} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endfunction()

# gzip -9n: no name or time stamp inside, so the package is the same at every build.
function(quantix_gzip source gz)
    if(NOT QUANTIX_GZIP)
        message(FATAL_ERROR "gzip is missing")
    endif()
    get_filename_component(name ${gz} NAME)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${QUANTIX_GZIP} -9nc ${source} > ${gz}
        DEPENDS ${source} VERBATIM)
    add_custom_target(quantix_gz_${name} ALL DEPENDS ${gz})
endfunction()

if(QUANTIX_DEBIAN_LAYOUT)
    quantix_gzip(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
        ${PROJECT_BINARY_DIR}/doc/changelog.gz)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${QUANTIX_DOC_DIR})
else()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QUANTIX_DOC_DIR})
endif()

# Shell completion for quantix-cli, where each shell looks for it.
if(QUANTIX_BUILD_CLI AND NOT WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/quantix-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quantix-cli)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/_quantix-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/quantix-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quantix developers <quantix@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "unit converter showing every unit of a category at once")
# CPack puts the summary first and indents the rest; an empty line becomes Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Quantix converts a quantity between units of measure. Pick a category
(Length, Temperature, Currency, ...), type a value or an arithmetic
expression, pick its unit, and see it converted into every unit of the
category at once. Your own categories and units are kept in package files;
36 built-in categories can be installed at any time.

The package holds the window (quantix) and the command-line converter
(quantix-cli), which reads the same packages.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quantix/quantix")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's own permissions for what the package installs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)
