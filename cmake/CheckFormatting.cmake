# Fails when a C++ source under the given folders differs from what clang-format (with the
# repository's .clang-format) makes of it, and lists those files; `make format` mends them.
#   cmake -DCLANG_FORMAT=<program> -DROOT=<repository> -DFOLDERS="src;tests;..." -P CheckFormatting.cmake
if(NOT CLANG_FORMAT OR NOT ROOT OR NOT FOLDERS)
    message(FATAL_ERROR "CheckFormatting.cmake needs CLANG_FORMAT, ROOT and FOLDERS")
endif()

set(patterns "")
foreach(folder IN LISTS FOLDERS)
    list(APPEND patterns "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE files ${patterns})
list(SORT files)

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${ROOT}"
                RESULT_VARIABLE result
                ERROR_VARIABLE report)
if(result EQUAL 0)
    return()
endif()

# clang-format reports "<file>:<line>:<column>: error: ..." for every change it would make.
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error:" places "${report}")
set(unformatted "")
foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${place}")
    file(RELATIVE_PATH file "${ROOT}" "${file}")
    list(APPEND unformatted "${file}")
endforeach()
list(REMOVE_DUPLICATES unformatted)
list(LENGTH unformatted count)
list(JOIN unformatted "\n  " listing)
if(count EQUAL 0)
    message(FATAL_ERROR "clang-format failed:\n${report}")
endif()
message(FATAL_ERROR "${count} file(s) are not formatted (make format mends them):\n  ${listing}")
