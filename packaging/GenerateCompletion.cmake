# Writes the bash completion of otpix-cli from what the built program says of itself: the commands
# and options of its --help, the chip names of 'otpix-cli --json chips'.
# cmake -DCLI=path/to/otpix-cli -DTEMPLATE=otpix-cli.bash.in -DOUTPUT=otpix-cli.bash -P this file

function(run_cli output_variable)
  execute_process(COMMAND "${CLI}" ${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "otpix-cli ${ARGN} ended with status ${status}")
  endif()
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

run_cli(help --help)
run_cli(chips_json --json chips)

# Brackets would split CMake lists wrongly; the help's optional parts need none here.
string(REGEX REPLACE "[][]" " " help "${help}")

# Commands: the names listed under COMMANDS:, those whose arguments start with CHIP take a chip.
string(FIND "${help}" "\nCOMMANDS:\n" commands_start)
string(SUBSTRING "${help}" ${commands_start} -1 commands_block)
string(FIND "${commands_block}" "\n\n" commands_end)
string(SUBSTRING "${commands_block}" 0 ${commands_end} commands_block)
string(REGEX MATCHALL "\n  [a-z]+[^\n]*" command_lines "${commands_block}")
set(OTPIX_COMMANDS "")
set(OTPIX_CHIP_COMMANDS "")
foreach(line IN LISTS command_lines)
  string(REGEX MATCH "^\n  ([a-z]+)( CHIP)?" ignored "${line}")
  list(APPEND OTPIX_COMMANDS ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2)
    list(APPEND OTPIX_CHIP_COMMANDS ${CMAKE_MATCH_1})
  endif()
endforeach()

# Options: every -x or --name the help shows. After it, an upper-case word or a quote is its value
# (a value named FILE... is completed with file names) and words joined by | are its choices.
string(REGEX MATCHALL "[ \n](--?[a-z][a-z-]*)( \"?[A-Z][A-Z.=_]*| [a-z]+(\\|[a-z]+)+)?"
       option_mentions "${help}")
set(OTPIX_OPTIONS "")
set(OTPIX_VALUE_OPTIONS "")
set(OTPIX_FILE_OPTIONS "")
set(OTPIX_CHOICES "")
foreach(mention IN LISTS option_mentions)
  string(REGEX MATCH "(--?[a-z][a-z-]*)( \"?([A-Z]+)| ([a-z|]+))?" ignored "${mention}")
  set(option ${CMAKE_MATCH_1})
  list(APPEND OTPIX_OPTIONS ${option})
  if(CMAKE_MATCH_3 STREQUAL "FILE")
    list(APPEND OTPIX_FILE_OPTIONS ${option})
  elseif(CMAKE_MATCH_3)
    list(APPEND OTPIX_VALUE_OPTIONS ${option})
  elseif(CMAKE_MATCH_4)
    list(APPEND OTPIX_VALUE_OPTIONS ${option})
    string(REPLACE "|" " " choices "${CMAKE_MATCH_4}")
    string(APPEND OTPIX_CHOICES "    ${option}) choices=\"${choices}\" ;;\n")
  endif()
endforeach()

set(OTPIX_CHIPS "")
string(JSON chip_count LENGTH "${chips_json}" chips)
math(EXPR last_chip "${chip_count} - 1")
foreach(index RANGE ${last_chip})
  string(JSON chip GET "${chips_json}" chips ${index} name)
  list(APPEND OTPIX_CHIPS ${chip})
endforeach()

foreach(list_name OTPIX_COMMANDS OTPIX_CHIP_COMMANDS OTPIX_OPTIONS OTPIX_VALUE_OPTIONS
                  OTPIX_FILE_OPTIONS OTPIX_CHIPS)
  list(REMOVE_DUPLICATES ${list_name})
  list(SORT ${list_name})
  list(JOIN ${list_name} " " ${list_name})
endforeach()
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
