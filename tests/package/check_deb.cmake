# SPDX-License-Identifier: MIT
# The package DEB holds what a user needs, each of PROGRAMS with its bin/ link and its
# manual page included, the MODULES they open beside them, velantro-chord's bash completion, and nothing of the development files; its Depends field names
# the libraries the programs link and the diagram's font.
execute_process(COMMAND dpkg-deb -c ${DEB} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-deb -f ${DEB} Depends OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
message("${listing}Depends: ${depends}")

set(expected)
foreach(program IN LISTS PROGRAMS)
  list(APPEND expected
    ./usr/lib/velantro/${program}
    "./usr/bin/${program} -> ../lib/velantro/${program}"
    ./usr/share/man/man1/${program}.1.gz)
endforeach()
foreach(module IN LISTS MODULES)
  list(APPEND expected ./usr/lib/velantro/${module})
endforeach()

set(problems)
foreach(path IN LISTS expected ITEMS
    ./usr/lib/velantro/velantro.txt
    ./usr/share/applications/velantro.desktop
    ./usr/share/metainfo/${APP_ID}.metainfo.xml
    ./usr/share/bash-completion/completions/velantro-chord
    ./usr/share/icons/hicolor/16x16/apps/velantro.png
    ./usr/share/icons/hicolor/24x24/apps/velantro.png
    ./usr/share/icons/hicolor/32x32/apps/velantro.png
    ./usr/share/icons/hicolor/48x48/apps/velantro.png
    ./usr/share/icons/hicolor/64x64/apps/velantro.png
    ./usr/share/icons/hicolor/128x128/apps/velantro.png
    ./usr/share/icons/hicolor/scalable/apps/velantro.svg
    ./usr/share/doc/velantro/copyright
    ./usr/share/doc/velantro/changelog.gz)
  string(FIND "${listing}" " ${path}\n" at)
  if(at EQUAL -1)
    list(APPEND problems "missing: ${path}")
  endif()
endforeach()
foreach(pattern "/include/" "\\.a\n" "/cmake/")
  if(listing MATCHES "${pattern}")
    list(APPEND problems "development file in the package (matching ${pattern})")
  endif()
endforeach()
foreach(name fonts-liberation2 libwxgtk libsdl2 libcairo2 libpango-1.0 libsndfile1 libc6)
  string(FIND "${depends}" "${name}" at)
  if(at EQUAL -1)
    list(APPEND problems "Depends lacks ${name}")
  endif()
endforeach()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${DEB}:\n  ${text}")
endif()
