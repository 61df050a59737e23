# Installation of the program and of the libraries for other CMake projects.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
