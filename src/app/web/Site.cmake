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

set(beside index.html tapmoor.webmanifest)
foreach(file ${beside})
    configure_file(${page}/${file} ${site}/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/assets/art/icon.svg ${site}/icon.svg COPYONLY)
# No web services until a host puts their addresses here, in the format of the desktop's --settings file.
file(WRITE ${site}/settings.json "{}\n")
