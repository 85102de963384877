# cpp-httplib for the server and its stand-ins: Debian's compiled library, unless a build has
# defined plumette_httplib already (the ThreadSanitizer build compiles it from its header, see
# server/tsan/).
if(NOT TARGET plumette_httplib)
  pkg_check_modules(HTTPLIB_SYSTEM REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
  add_library(plumette_httplib INTERFACE)
  target_link_libraries(plumette_httplib INTERFACE PkgConfig::HTTPLIB_SYSTEM)
endif()
