# Sanitizers apply to the whole build so that every library and test is instrumented alike.
if(VELMORA_SANITIZE)
  string(REPLACE ";" "," _velmora_san "${VELMORA_SANITIZE}")
  add_compile_options(-fsanitize=${_velmora_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_velmora_san})
endif()
