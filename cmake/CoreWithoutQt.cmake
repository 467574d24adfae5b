# The core library must never depend on Qt: it is the program without a GUI, and the command-line
# tool, the catalogue generator and the core tests link it alone. Fail the configure step if Qt
# reaches the link line of any of them, directly or through another library.

# Walks everything the target links, libraries of libraries included.
function(velmora_forbid_qt target)
  set(_seen)
  set(_queue ${target})
  while(_queue)
    list(POP_FRONT _queue _current)
    # $<LINK_ONLY:lib> and similar wrappers name the library inside.
    string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" _current "${_current}")
    if(_current IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_current})
    if(_current MATCHES "Qt")
      message(FATAL_ERROR "${target} must not link Qt (found ${_current})")
    endif()
    if(TARGET ${_current})
      foreach(_prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(_libs ${_current} ${_prop})
        if(_libs)
          list(APPEND _queue ${_libs})
        endif()
      endforeach()
    endif()
  endwhile()
endfunction()

velmora_forbid_qt(velmora_protocol)
velmora_forbid_qt(velmora_core)
velmora_forbid_qt(velmora_generator)
velmora_forbid_qt(velmora-tool)
