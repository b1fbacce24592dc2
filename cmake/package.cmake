# cpack -G DEB: quiz-almanac_<version>_<arch>.deb, laid out as Debian games
# are: the programs in /usr/games, the door directory's templates and the
# sample topics in /usr/share/games/quiz-almanac, the manual pages (gzipped)
# in section 6, the docs and board recipes in /usr/share/doc/quiz-almanac,
# the telnet node's systemd units in /lib/systemd/system.
set(QUIZ_PACKAGE quiz-almanac)

# Debian wants manual pages and the changelog compressed, without time stamps.
set(QUIZ_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
set(QUIZ_GZIPPED)
foreach(source ${QUIZ_MAN_PAGES} ${CMAKE_SOURCE_DIR}/docs/debian/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${QUIZ_PACKAGE_FILES}/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUIZ_PACKAGE_FILES}
    COMMAND gzip -9n -c ${source} > ${gzipped}
    DEPENDS ${source} VERBATIM)
  list(APPEND QUIZ_GZIPPED ${gzipped})
endforeach()
add_custom_target(package_files ALL DEPENDS ${QUIZ_GZIPPED})
list(FILTER QUIZ_GZIPPED INCLUDE REGEX "\\.6\\.gz$")

set(scope COMPONENT debian EXCLUDE_FROM_ALL)
foreach(program ${QUIZ_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION games ${scope})
  endif()
endforeach()
install(FILES ${QUIZ_DOOR_TEMPLATE} DESTINATION share/games/${QUIZ_PACKAGE} ${scope})
install(FILES ${QUIZ_GZIPPED} DESTINATION share/man/man6 ${scope})
install(FILES README.md docs/debian/copyright ${QUIZ_PACKAGE_FILES}/changelog.gz
  DESTINATION share/doc/${QUIZ_PACKAGE} ${scope})
install(FILES ${QUIZ_BOARD_PAGES} DESTINATION share/doc/${QUIZ_PACKAGE}/boards ${scope})
# The units' absolute place (no /usr prefix): Debian's systemd path.
install(FILES ${QUIZ_BOARD_UNITS} DESTINATION /lib/systemd/system ${scope})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUIZ_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quiz Almanac developers")
set(CPACK_PACKAGE_CONTACT "Quiz Almanac developers <quiz-almanac@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "daily trivia door game for bulletin board systems")
set(CPACK_PACKAGE_DESCRIPTION "Quiz Almanac is a door game: a BBS starts it for one caller, who answers\n\
a day's questions from the sysop's topics; scores, the day's champions and\n\
the month's standings are shared by every node. Recipes for Synchronet,\n\
Mystic, ENiGMA, WWIV, Maximus NG and a stand-alone telnet node are included,\n\
with a topic maker, a setup form and a topic file tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
