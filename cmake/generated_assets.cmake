# runeglade_generated_assets(TARGET name TOOL tool COMMENT text
#                            ARGS tool arguments... INPUTS files read... OUTPUTS files written...)
# Runs an asset generator at build time whenever the tool or one of its inputs
# changed, as the target `name`, which the game waits for: the generated images
# and sounds lie beside the executable.
function(runeglade_generated_assets)
  cmake_parse_arguments(PARSE_ARGV 0 ASSETS "" "TARGET;TOOL;COMMENT" "ARGS;INPUTS;OUTPUTS")
  add_custom_command(OUTPUT ${ASSETS_OUTPUTS}
    COMMAND ${ASSETS_TOOL} ${ASSETS_ARGS}
    DEPENDS ${ASSETS_TOOL} ${ASSETS_INPUTS}
    COMMENT "${ASSETS_COMMENT}"
    VERBATIM)
  add_custom_target(${ASSETS_TARGET} ALL DEPENDS ${ASSETS_OUTPUTS})
  add_dependencies(runeglade ${ASSETS_TARGET})
endfunction()
