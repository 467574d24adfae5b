# The core library must never depend on Qt: it is the program without a GUI, and the command-line
# tool and the core tests link it alone. Fail the configure step if Qt reaches its link line.
foreach(_prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
  get_target_property(_libs velmora_core ${_prop})
  if(_libs)
    foreach(_lib IN LISTS _libs)
      if(_lib MATCHES "Qt")
        message(FATAL_ERROR "velmora_core must not link Qt (found ${_lib} in ${_prop})")
      endif()
    endforeach()
  endif()
endforeach()
