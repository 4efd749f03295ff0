# What `make install` and the .deb put on a machine: the three programs,
# their man pages and the example set-ups. zsetup carries its help texts
# and the demo site inside the binary, so nothing refers to the build tree.
include(GNUInstallDirs)

install(TARGETS zolt zsetup zdos RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/zolt.1 man/zsetup.1 man/zdos.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES
        examples/crontab
        examples/zolt-nightly.service
        examples/zolt-nightly.timer
        examples/zolt-door.socket
        examples/zolt-door@.service
        examples/door-setup.txt
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
