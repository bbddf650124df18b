# ccam_partie_du_composant(<target>...)
#
# A static library built into the component's shared library: compiled with
# hidden visibility, so that the component exports only what its headers mark
# with CCAM_SELECTOR_API (platform/ccam_selector_export.h).
function(ccam_partie_du_composant)
    set_target_properties(${ARGN} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
