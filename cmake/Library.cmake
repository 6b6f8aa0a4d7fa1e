# tapmoor_library(<folder> [USES <target>...] [PRIVATE <target>...])
#
# Makes the library <folder> from that folder's sources (a main.cpp is left to its program, a web/ folder to the
# browser build). Its headers, included as "<folder>/name.h", are on the include path of its users only, so an include
# against the layering doesn't compile.
function(tapmoor_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(EMSCRIPTEN)
        list(FILTER sources EXCLUDE REGEX "${TAPMOOR_DESKTOP_ONLY}")
    else()
        list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
    endif()

    set(headers ${PROJECT_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${headers})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${headers}/${folder} SYMBOLIC)

    if(NOT sources)
        add_library(${folder} INTERFACE)
        target_include_directories(${folder} INTERFACE ${headers})
        target_link_libraries(${folder} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${folder} STATIC ${sources})
    target_include_directories(${folder} PUBLIC ${headers})
    target_link_libraries(${folder} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
endfunction()
