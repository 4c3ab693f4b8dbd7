# vbButton: palette, layout, looks, pictures, stored settings and input
qel_test(test_vbbutton
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vbButtonPaletteTest.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonLayoutTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/vbButtonLooksTest.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonPictureTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/vbButtonPropertiesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/vbButtonInputTest.cpp
    LIBS qel_vbbutton)
