# The layers of the tree and the libraries that hold them (docs/architecture.md).

# quantix_gui_library(NAME SOURCES...): a static library of the Qt side, with moc.
function(quantix_gui_library name)
    add_library(${name} STATIC ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # moc reruns when the library's file list changes, not only when a scanned file does: CMake
    # does not notice a new Q_OBJECT header in an existing build folder otherwise.
    set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS
        ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}_autogen.dir/AutogenInfo.json)
endfunction()

# The target quantix_layers checks every include of the product's folders against the layer
# rule before anything of the product is compiled, and again whenever a source file changes.
function(quantix_layer_check)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        LIST_DIRECTORIES false
        RELATIVE ${PROJECT_SOURCE_DIR}
        ${PROJECT_SOURCE_DIR}/platform/*.h ${PROJECT_SOURCE_DIR}/platform/*.cpp
        ${PROJECT_SOURCE_DIR}/model/*.h ${PROJECT_SOURCE_DIR}/model/*.cpp
        ${PROJECT_SOURCE_DIR}/entry/*.h ${PROJECT_SOURCE_DIR}/entry/*.cpp
        ${PROJECT_SOURCE_DIR}/builtin/*.h ${PROJECT_SOURCE_DIR}/builtin/*.cpp
        ${PROJECT_SOURCE_DIR}/cli/*.h ${PROJECT_SOURCE_DIR}/cli/*.cpp
        ${PROJECT_SOURCE_DIR}/ui/*.h ${PROJECT_SOURCE_DIR}/ui/*.cpp)
    set(stamp ${PROJECT_BINARY_DIR}/layers.stamp)
    list(TRANSFORM sources PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DFILES=${sources}"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${paths} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes against the layers"
        VERBATIM)
    add_custom_target(quantix_layers DEPENDS ${stamp})
endfunction()
