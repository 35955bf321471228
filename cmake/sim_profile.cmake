# Plays 200 simulated games with the counting copy of ludo-sim and hands each
# source's counts to the optimised copy. Counts add up across runs, so the old
# ones go first.
file(GLOB_RECURSE old_counts "${FROM}/*.gcda" "${TO}/*.gcda")
if(old_counts)
  file(REMOVE ${old_counts})
endif()
execute_process(COMMAND "${SIM}" --games 200 --jobs 1 --quiet
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the counting run of ludo-sim failed: ${result}")
endif()
file(GLOB_RECURSE counts RELATIVE "${FROM}" "${FROM}/*.gcda")
foreach(count ${counts})
  get_filename_component(dir "${TO}/${count}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${FROM}/${count}" "${TO}/${count}")
endforeach()
list(LENGTH counts n)
message(STATUS "profile: ${n} sources counted")
file(TOUCH "${STAMP}")
