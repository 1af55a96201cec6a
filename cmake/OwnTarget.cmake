# Settings for every target built from our own sources: strict warnings, optional sanitizers.
if(ROTAVO_SANITIZE)
    set(ROTAVO_LSAN_SUPPRESSIONS_FILE ${CMAKE_CURRENT_LIST_DIR}/sanitize/lsan.supp)
    file(READ ${ROTAVO_LSAN_SUPPRESSIONS_FILE} ROTAVO_LSAN_SUPPRESSIONS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ROTAVO_LSAN_SUPPRESSIONS_FILE})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitize/SanitizerSupport.cpp.in
                   ${PROJECT_BINARY_DIR}/SanitizerSupport.cpp @ONLY)
endif()

function(rotavo_own_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    # GCC 12 reports false -Wrestrict positives on std::string concatenation in optimized builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(ROTAVO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/SanitizerSupport.cpp)
            # The libraries' calls to dlclose reach the program's own.
            target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
        endif()
    endif()
endfunction()
