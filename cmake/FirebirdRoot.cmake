# Private Firebird root: every process that opens a database file embedded
# (the module, the host stand-in, the tests, isql-fb) must use the same root
# with ServerMode = SuperClassic, or only one process could open the file.
set(CUBALIA_FBROOT ${CMAKE_BINARY_DIR}/fbroot)
set(_fb_pkg /usr/lib/x86_64-linux-gnu/firebird/3.0)
if(NOT EXISTS ${_fb_pkg}/plugins)
  file(GLOB _fb_cands /usr/lib/*/firebird/3.0)
  list(GET _fb_cands 0 _fb_pkg)
endif()
file(MAKE_DIRECTORY ${CUBALIA_FBROOT})
file(WRITE ${CUBALIA_FBROOT}/firebird.conf
  "# Shared embedded access: several processes may open the same file.\nServerMode = SuperClassic\n")
foreach(_item plugins firebird.msg plugins.conf)
  file(CREATE_LINK ${_fb_pkg}/${_item} ${CUBALIA_FBROOT}/${_item} SYMBOLIC RESULT _res)
endforeach()
# The character-set module is refused when it is reached through a symbolic
# link, so the intl folder holds real copies.
if(IS_SYMLINK ${CUBALIA_FBROOT}/intl)
  file(REMOVE ${CUBALIA_FBROOT}/intl)
endif()
file(MAKE_DIRECTORY ${CUBALIA_FBROOT}/intl)
file(COPY ${_fb_pkg}/intl/libfbintl.so ${_fb_pkg}/intl/fbintl.conf
     DESTINATION ${CUBALIA_FBROOT}/intl FOLLOW_SYMLINK_CHAIN)
