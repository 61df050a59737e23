# SPDX-License-Identifier: MIT
# The Debian package of the programs: cmake --build <build> --target package gives
# velantro_<version>_<arch>.deb. It holds the runtime component only; the headers,
# archives and CMake files of the development component stay out of it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velantro)
set(CPACK_PACKAGE_VENDOR "The Velantro authors")
set(CPACK_PACKAGE_CONTACT ${VELANTRO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "guitar chord book with fingering diagrams and sound")
# The extended description; CPack puts the summary above it.
set(CPACK_COMPONENT_VELANTRO_DESCRIPTION
"Velantro is a guitar chord book for the desktop. Pick a root, then a chord:
Velantro draws the chord's fingering diagram (six strings, the nut, five frets,
finger dots, open and muted marks, the chord's name and its base fret) and
sounds it, as a strum from the lowest string to the highest or string by string
while the mouse drags across the drawn strings.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELANTRO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELANTRO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The diagram's font is looked up by name at run time, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# One package, of the runtime component alone.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VELANTRO_RUNTIME_COMPONENT})
set(CPACK_DEBIAN_VELANTRO_PACKAGE_NAME velantro)
set(CPACK_STRIP_FILES ON)
# cmake --build <build> --target package_source: the source tree, without git and builds.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME velantro-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/\\.cache/" "/build[^/]*/" "/compile_commands\\.json$")
include(CPack)
