# The layering the code keeps: the engine layer (src/platform) includes nothing of the game or
# the program, and the game's folders reach SDL, Box2D and GL only through the engine layer.
# Every include that breaks it is listed with its file and line, and the script fails.
#   cmake -DSOURCE_DIR=<src folder> -DGAME_FOLDERS="level;helicopter;..." -P CheckLayering.cmake
if(NOT SOURCE_DIR OR NOT GAME_FOLDERS)
    message(FATAL_ERROR "CheckLayering.cmake needs SOURCE_DIR and GAME_FOLDERS")
endif()

set(include_start "^[ \t]*#[ \t]*include[ \t]*[<\"]")
string(REPLACE ";" "|" game_or_app "${GAME_FOLDERS};app")
set(violations "")

# Adds "file:line: include - rule" for every include in `folder` that matches `pattern`.
function(check_folder folder pattern rule)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" matches REGEX "${pattern}")
        if(NOT matches)
            continue()
        endif()
        file(READ "${file}" text)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        foreach(match IN LISTS matches)
            # The line number: one more than the line breaks before the include.
            string(FIND "${text}" "${match}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX REPLACE "[^\n]" "" breaks "${before}")
            string(LENGTH "${breaks}" number)
            math(EXPR number "${number} + 1")
            string(STRIP "${match}" match)
            list(APPEND violations "${shown}:${number}: ${match} - ${rule}")
        endforeach()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_folder(platform "${include_start}(${game_or_app})/"
             "the engine layer includes no header of the game or the program")
foreach(folder IN LISTS GAME_FOLDERS)
    check_folder(${folder} "${include_start}(SDL|box2d/|GL/|GLES|EGL/)"
                 "the game reaches SDL, Box2D and GL through the engine layer only")
    check_folder(${folder} "${include_start}app/" "the game includes nothing of the program")
endforeach()

if(violations)
    list(LENGTH violations count)
    list(JOIN violations "\n  " listing)
    message(FATAL_ERROR "${count} include(s) break the layering:\n  ${listing}")
endif()
