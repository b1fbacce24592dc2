# cpack -G DEB: quiz-almanac_<version>_<arch>.deb, laid out as Debian games.
set(QUIZ_PACKAGE quiz-almanac)
quiz_install_layout(debian games share/games/${QUIZ_PACKAGE} share/man share/doc/${QUIZ_PACKAGE}
  lib/systemd/system)
