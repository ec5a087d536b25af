# The gameplay soak: runeglade-sim --fuzz FRAMES in every room of ROOMS with
# every seed of SEEDS and every spell unlocked (so the random walks cast
# them and travel between rooms), each undo checked against the state from
# before the undone turn. Fails on a non-zero exit (an undo mismatch, a sanitizer report
# or a leak), on a run that played turns but checked no undo, and when all runs together
# played fewer than MIN_TURNS turns. Prints each run's counts and time and the totals.
#   cmake -DSIM=runeglade-sim -DFRAMES=N [-DROOMS="0;1;4;5"] [-DSEEDS="1;2"] [-DMIN_TURNS=N] -P soak.cmake
cmake_minimum_required(VERSION 3.19)
if(NOT SIM OR NOT FRAMES)
  message(FATAL_ERROR "usage: cmake -DSIM=runeglade-sim -DFRAMES=N [-DROOMS=...] [-DSEEDS=...] [-DMIN_TURNS=N] -P soak.cmake")
endif()
if(NOT DEFINED ROOMS)
  set(ROOMS 0 1 4 5)
endif()
if(NOT DEFINED SEEDS)
  set(SEEDS 1)
endif()
if(NOT DEFINED MIN_TURNS)
  set(MIN_TURNS 1)
endif()
# Space-separated lists from the command line work as well as CMake lists.
separate_arguments(ROOMS)
separate_arguments(SEEDS)

set(spells Cancel,Home,Key,Fire,Flip,Flower,Size,Bush,Fog,Bee,Goat)
set(turns 0)
set(undos 0)
set(checked 0)
string(TIMESTAMP start "%s" UTC)
foreach(room IN LISTS ROOMS)
  foreach(seed IN LISTS SEEDS)
    string(TIMESTAMP run_start "%s" UTC)
    execute_process(COMMAND ${SIM} --room ${room} --seed ${seed} --unlock ${spells} --fuzz ${FRAMES}
                    RESULT_VARIABLE status OUTPUT_VARIABLE json ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "room ${room} seed ${seed}: exit status ${status}\n${errors}")
    endif()
    string(TIMESTAMP run_end "%s" UTC)
    math(EXPR run_seconds "${run_end} - ${run_start}")
    string(JSON run_turns GET "${json}" turnsPlayed)
    string(JSON run_undos GET "${json}" undosPlayed)
    string(JSON run_checked GET "${json}" undosChecked)
    string(JSON run_mismatches GET "${json}" undoMismatches)
    message(STATUS "room ${room} seed ${seed}: ${run_turns} turns, ${run_undos} undos, ${run_checked} checked, ${run_mismatches} mismatches, ${run_seconds} s")
    # The ending ignores input and walks itself: a run there plays no turns.
    if(NOT run_mismatches EQUAL 0 OR (run_turns GREATER 0 AND run_checked EQUAL 0))
      message(FATAL_ERROR "room ${room} seed ${seed}: ${run_mismatches} undo mismatches, ${run_checked} undos checked\n${errors}")
    endif()
    math(EXPR turns "${turns} + ${run_turns}")
    math(EXPR undos "${undos} + ${run_undos}")
    math(EXPR checked "${checked} + ${run_checked}")
  endforeach()
endforeach()
string(TIMESTAMP end "%s" UTC)
math(EXPR seconds "${end} - ${start}")
message(STATUS "soak: ${turns} turns, ${undos} undos, ${checked} undos checked, 0 mismatches, ${seconds} s")
if(turns LESS MIN_TURNS)
  message(FATAL_ERROR "soak: ${turns} turns played, fewer than ${MIN_TURNS}")
endif()
