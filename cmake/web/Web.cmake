# The browser build: the same targets as the desktop's, from the libraries that tools/web/build-libraries made for
# WebAssembly and from the header-only packages of the desktop build.
set(TAPMOOR_WEB_LIBRARIES "" CACHE PATH "The folder that tools/web/build-libraries printed")
if(NOT EXISTS ${TAPMOOR_WEB_LIBRARIES}/lib/libSDL2.a)
    message(FATAL_ERROR "TAPMOOR_WEB_LIBRARIES must name the folder that tools/web/build-libraries printed")
endif()
set(libraries ${TAPMOOR_WEB_LIBRARIES})

# Exceptions are caught, as on the desktop: a routine that throws is logged and the frame goes on.
# EM_ASM names its arguments $0, $1... The desktop build holds the code to its warnings; this compiler's own extra ones
# are shown without stopping the build.
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension -Wno-error)
add_link_options(-fexceptions)

# Header-only, so the desktop's own headers serve. Each gets a folder of its own, not all of /usr/include.
set(headers ${PROJECT_BINARY_DIR}/desktop-headers)
foreach(folder glm nlohmann fmt spdlog)
    find_path(${folder}_headers ${folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    file(MAKE_DIRECTORY ${headers}/${folder})
    file(CREATE_LINK ${${folder}_headers}/${folder} ${headers}/${folder}/${folder} SYMBOLIC)
endforeach()

function(tapmoor_web_target name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBRARIES;DEFINITIONS")
    add_library(${name} INTERFACE IMPORTED)
    target_include_directories(${name} SYSTEM INTERFACE ${arg_HEADERS})
    target_link_libraries(${name} INTERFACE ${arg_LIBRARIES})
    target_compile_definitions(${name} INTERFACE ${arg_DEFINITIONS})
endfunction()

tapmoor_web_target(glm::glm HEADERS ${headers}/glm)
tapmoor_web_target(nlohmann_json::nlohmann_json HEADERS ${headers}/nlohmann)
tapmoor_web_target(fmt::fmt HEADERS ${headers}/fmt DEFINITIONS FMT_HEADER_ONLY)
tapmoor_web_target(spdlog::spdlog HEADERS ${headers}/spdlog LIBRARIES fmt::fmt)
tapmoor_web_target(pugixml::pugixml HEADERS ${libraries}/include LIBRARIES ${libraries}/lib/libpugixml.a)
tapmoor_web_target(PkgConfig::utf8proc HEADERS ${libraries}/include LIBRARIES ${libraries}/lib/libutf8proc.a
    DEFINITIONS UTF8PROC_STATIC)
tapmoor_web_target(PkgConfig::sdl
    HEADERS ${libraries}/include/SDL2 ${libraries}/include
    LIBRARIES ${libraries}/lib/libSDL2_image.a ${libraries}/lib/libSDL2_ttf.a ${libraries}/lib/libSDL2_mixer.a
              ${libraries}/lib/libfreetype.a ${libraries}/lib/libSDL2.a -lGL)
# The browser makes the requests and runs no threads of ours.
tapmoor_web_target(PkgConfig::curl)
tapmoor_web_target(Threads::Threads)

# Sources that only the desktop compiles; the browser's own lie in web/ folders.
set(TAPMOOR_DESKTOP_ONLY "/engine/transfers\\.cpp$")
