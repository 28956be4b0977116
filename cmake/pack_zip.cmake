# pack_zip(CPACK BUILD_DIR OUT RESULT): packs the ZIP of the build in
# BUILD_DIR into the folder OUT as the package step does; RESULT names the
# one ZIP made. Stops the script when cpack fails or makes no one ZIP.
function(pack_zip cpack build_dir out result)
  execute_process(COMMAND ${cpack} -G ZIP --config ${build_dir}/CPackConfig.cmake -B ${out}
                  RESULT_VARIABLE packed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(GLOB zips ${out}/*.zip)
  list(LENGTH zips zip_count)
  if(NOT packed EQUAL 0 OR NOT zip_count EQUAL 1)
    message(FATAL_ERROR "cpack made no one ZIP in ${out} (${packed}):\n${said}")
  endif()
  set(${result} ${zips} PARENT_SCOPE)
endfunction()
