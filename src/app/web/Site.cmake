# The browser version: site/ holds index.html and the game's files beside it, ready for any static web host.
set(site ${PROJECT_BINARY_DIR}/site)
set(page ${CMAKE_CURRENT_LIST_DIR})

add_executable(tapmoor ${page}/main.cpp)
target_link_libraries(tapmoor PRIVATE game engine PkgConfig::sdl)
set_target_properties(tapmoor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)

# The scene, art and sound, and the two fonts, in the page's file system at the paths that the engine looks in.
set(fonts RobotoTTF/Roboto-Black.ttf RobotoCondensed-Bold.ttf)
set(packed "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font ${fonts})
    list(APPEND packed "SHELL:--preload-file ${TAPMOOR_FONT_FOLDER}/${font}@${TAPMOOR_FONT_FOLDER}/${font}")
endforeach()
file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

target_link_options(tapmoor PRIVATE
    # The code is optimised as it compiles. Optimising it again as it links would take four times as long, for 3% less
    # to download.
    -O1
    ${packed}
    --pre-js ${page}/page.js
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # SDL's sound calls Emscripten's functions in this file from its own JavaScript.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_functions.txt
    -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8,allocateUTF8
)
set_property(TARGET tapmoor APPEND PROPERTY LINK_DEPENDS ${page}/page.js ${page}/library_functions.txt ${assets})
# Then optimised for size by Binaryen's optimiser alone, in a few seconds: 8% smaller to download, and the browser
# compiles and keeps less of it, while its frames are no slower.
find_program(TAPMOOR_WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET tapmoor POST_BUILD
    COMMAND ${TAPMOOR_WASM_OPT} -Os ${site}/tapmoor.wasm -o ${site}/tapmoor.wasm VERBATIM)

set(beside tapmoor.webmanifest)
foreach(file ${beside})
    configure_file(${page}/${file} ${site}/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/assets/art/icon.svg ${site}/icon.svg COPYONLY)

# Home screens want PNG icons, drawn here from the game's icon by paint-icon, under the Node.js that Emscripten uses. The
# maskable one sits inside the circle that every launcher's cut leaves, on the page's ground colour; the one for
# Apple's home screen, which fills transparent corners with black, lies on it too.
add_executable(paint-icon ${PROJECT_SOURCE_DIR}/tools/web/paint_icon.cpp)
target_link_libraries(paint-icon PRIVATE PkgConfig::sdl)
# Compiled as it loads: this loader would fetch the file asynchronously through a fetch() that Node.js lacks for paths.
target_link_options(paint-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0)
find_program(TAPMOOR_NODE NAMES node nodejs REQUIRED)
set(icon ${PROJECT_SOURCE_DIR}/assets/art/icon.svg)
set(ground 2a1a5e)
set(painted)
foreach(kind "icon-192.png 192" "icon-512.png 512" "icon-maskable-512.png 512 ${ground} 0.8"
        "apple-touch-icon.png 180 ${ground} 1")
    separate_arguments(kind)
    list(POP_FRONT kind name)
    add_custom_command(OUTPUT ${site}/${name}
        COMMAND ${TAPMOOR_NODE} $<TARGET_FILE:paint-icon> ${icon} ${site}/${name} ${kind}
        DEPENDS paint-icon ${icon} VERBATIM)
    list(APPEND painted ${site}/${name})
endforeach()
add_custom_target(icons ALL DEPENDS ${painted})
# No web services until a host puts their addresses here, in the format of the desktop's --settings file.
file(WRITE ${site}/settings.json "{}\n")

# Last of all, index.html with its loader, and the service worker that keeps this version of the site for a start
# with no network, sealed over every file above.
find_program(TAPMOOR_PYTHON python3 REQUIRED)
add_custom_target(sealed-site ALL
    COMMAND ${TAPMOOR_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web/seal-site ${site} ${page}
    DEPENDS ${page}/index.html ${page}/loader.js ${page}/service_worker.js ${PROJECT_SOURCE_DIR}/tools/web/seal-site
    VERBATIM)
add_dependencies(sealed-site tapmoor icons)
