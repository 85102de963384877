# One fuzz target for RUNS inputs (its seeds first), with a scratch folder for the inputs it
# generates so that the seed corpus is only read. Fails when the target finds a crash.
#   cmake -DFUZZER=... -DCORPUS=... -DSCRATCH=... -DRUNS=N -P BoundedRun.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/corpus ${SCRATCH}/crashes)
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=20 -print_final_stats=1
    -artifact_prefix=${SCRATCH}/crashes/ ${SCRATCH}/corpus ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); its reproducer is in ${SCRATCH}/crashes/")
endif()
