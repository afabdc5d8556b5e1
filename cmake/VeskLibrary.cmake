# vesk_shared_library(<target> OUTPUT <name> VERSION_SCRIPT <file>)
# A deliverable shared library: hidden symbols, only the names in the version script are exported,
# bound at load (-z now), and found beside itself ($ORIGIN).
function(vesk_shared_library target)
  cmake_parse_arguments(L "" "OUTPUT;VERSION_SCRIPT" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${L_OUTPUT}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    LINK_DEPENDS ${L_VERSION_SCRIPT})
  target_link_options(${target} PRIVATE
    "LINKER:--version-script=${L_VERSION_SCRIPT}" "LINKER:-z,now" "LINKER:--no-undefined")
endfunction()
