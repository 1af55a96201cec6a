# Installs the build into a fresh prefix and runs the installed game from the file system's root,
# so it must find its content through the install alone: a scene is taken out of the installed
# copy and must then be missing. Arguments: BUILD_DIR, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
foreach(file bin/rotavo share/applications/rotavo.desktop
             share/icons/hicolor/scalable/apps/rotavo.svg share/rotavo/content/scenes/testscene.json)
    if(NOT EXISTS ${WORK_DIR}/${file})
        message(FATAL_ERROR "the install has no ${file}")
    endif()
endforeach()
file(REMOVE ${WORK_DIR}/share/rotavo/content/scenes/sample.json)
# The game's runs keep their sprite cache here, not in the user's.
set(ENV{XDG_CACHE_HOME} ${WORK_DIR}/cache)
execute_process(COMMAND ${WORK_DIR}/bin/rotavo --headless --scene sample --frames 1
                        --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY / RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT errors MATCHES "no scene named \"sample\"")
    message(FATAL_ERROR "the installed game did not read the installed content (exit ${code}): ${errors}")
endif()
execute_process(COMMAND ${WORK_DIR}/bin/rotavo --headless --scene testscene --frames 5
                        --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY / RESULT_VARIABLE code OUTPUT_VARIABLE summary ERROR_QUIET)
if(NOT code EQUAL 0 OR NOT summary MATCHES "\"scene\":\"testscene\"")
    message(FATAL_ERROR "the installed game did not run the level (exit ${code}): ${summary}")
endif()
message(STATUS "installed and ran from ${WORK_DIR}")
