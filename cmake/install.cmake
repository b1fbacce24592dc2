# What is installed, once for each layout: the door directory of a plain
# `cmake --install` (the default component) and the Debian games layout of the
# package (component "debian", left out of a plain install).
#
# A program joins the install by being in this list (programs not built are
# left out); its manual page is docs/man/<program>.6, installed with every
# page there.
set(QUIZ_PROGRAMS quizalma quizedit quizconf quiztopics quizscores)
file(GLOB QUIZ_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/*.6)
file(GLOB QUIZ_BOARD_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/boards/*.md)
file(GLOB QUIZ_BOARD_UNITS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/boards/systemd/*)
set(QUIZ_DOOR_TEMPLATE data/QUIZALMA.CFG data/QUIZALMA.HLP ${CMAKE_BINARY_DIR}/data/QUIZALMA.TOP)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/QUIZEDIT.HLP)
  list(APPEND QUIZ_DOOR_TEMPLATE data/QUIZEDIT.HLP)
endif()

# quiz_install_layout(<component> <programs> <door template> <man> <doc> <units>)
function(quiz_install_layout component bindir datadir mandir docdir unitdir)
  set(scope COMPONENT ${component})
  if(NOT component STREQUAL "door")
    list(APPEND scope EXCLUDE_FROM_ALL)
  endif()
  foreach(program ${QUIZ_PROGRAMS})
    if(TARGET ${program})
      install(TARGETS ${program} RUNTIME DESTINATION ${bindir} ${scope})
    endif()
  endforeach()
  install(FILES ${QUIZ_DOOR_TEMPLATE} DESTINATION ${datadir} ${scope})
  if(QUIZ_MAN_PAGES)
    install(FILES ${QUIZ_MAN_PAGES} DESTINATION ${mandir}/man6 ${scope})
  endif()
  install(FILES README.md DESTINATION ${docdir} ${scope})
  if(QUIZ_BOARD_PAGES)
    install(FILES ${QUIZ_BOARD_PAGES} DESTINATION ${docdir}/boards ${scope})
  endif()
  if(QUIZ_BOARD_UNITS)
    install(FILES ${QUIZ_BOARD_UNITS} DESTINATION ${unitdir} ${scope})
  endif()
endfunction()

quiz_install_layout(door bin share/quizalma share/man share/doc/quiz-almanac share/doc/quiz-almanac/systemd)
