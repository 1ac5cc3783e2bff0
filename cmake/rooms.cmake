# Each folder is one target, and a target sees only the headers of the targets that it links.

# Enters the given folders, or with no arguments every subfolder that has a CMakeLists.txt.
function(curio_add_subdirectories)
    set(patterns ${ARGN})
    if(NOT patterns)
        set(patterns *)
    endif()
    list(TRANSFORM patterns APPEND /CMakeLists.txt)
    file(GLOB lists CONFIGURE_DEPENDS ${patterns})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(curio_enable_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The source root is on nobody's include path. A target publishes forwarding headers for its own
# folder instead, so an include that points the wrong way is a missing file.
function(curio_publish_headers target scope)
    set(published ${PROJECT_BINARY_DIR}/include/${target})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.h)
    foreach(header IN LISTS headers)
        file(CONFIGURE OUTPUT ${published}/${header}
             CONTENT "#include \"${PROJECT_SOURCE_DIR}/${header}\"\n")
    endforeach()
    target_include_directories(${target} ${scope} ${published})
endfunction()

# curio_library(<name> [USES <target>...] [HIDES <target>...])
# The current folder, less its main.cpp. Its users see what it USES but not what it HIDES.
function(curio_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HIDES")
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
        curio_publish_headers(${name} PUBLIC)
        curio_enable_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        curio_publish_headers(${name} INTERFACE)
    endif()
endfunction()

# curio_program(<machine> [MAIN <file>] USES <target>...) builds deskpiece-<machine>.
function(curio_program machine)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "USES")
    if(NOT arg_MAIN)
        set(arg_MAIN main.cpp)
    endif()
    set(program deskpiece-${machine})
    add_executable(${program} ${arg_MAIN})
    target_link_libraries(${program} PRIVATE ${arg_USES})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    curio_enable_warnings(${program})
    install(TARGETS ${program})
    set_property(GLOBAL APPEND PROPERTY CURIO_MACHINES ${machine})
endfunction()
