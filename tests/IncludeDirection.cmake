# The folders below the model registry name no model family, and the registry names none either:
# a family plugs in by registering itself, so nothing under these folders may include what sits
# above it. Run by ctest as include_direction; fails listing every include that points upwards.
#
#   cmake -DORVO_SOURCE_DIR=<source tree> -P IncludeDirection.cmake

# Each folder of src/ followed by the include prefixes it may not use, separated by commas.
set(orvo_include_rules
    "devices/framework" "devices/models/,devices/registry/"
    "devices/report" "devices/models/,devices/registry/"
    "devices/configfile" "devices/models/,devices/registry/"
    "devices/catalogue" "devices/models/,devices/registry/"
    "devices/registry" "devices/models/"
    "devices/window" "devices/models/")

set(orvo_upward_includes "")
list(LENGTH orvo_include_rules orvo_rule_items)
math(EXPR orvo_last_rule "${orvo_rule_items} - 1")
foreach(i RANGE 0 ${orvo_last_rule} 2)
    math(EXPR j "${i} + 1")
    list(GET orvo_include_rules ${i} folder)
    list(GET orvo_include_rules ${j} forbidden)
    string(REPLACE "," ";" forbidden "${forbidden}")
    file(GLOB_RECURSE files ${ORVO_SOURCE_DIR}/src/${folder}/*.h ${ORVO_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(f ${files})
        file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line ${includes})
            foreach(prefix ${forbidden})
                if(line MATCHES "[\"<]${prefix}")
                    file(RELATIVE_PATH rel ${ORVO_SOURCE_DIR} ${f})
                    list(APPEND orvo_upward_includes "${rel}: ${line}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(orvo_upward_includes)
    list(JOIN orvo_upward_includes "\n  " listed)
    message(FATAL_ERROR "Includes that point upwards, past the model registry:\n  ${listed}")
endif()
message(STATUS "No include points upwards past the model registry.")
