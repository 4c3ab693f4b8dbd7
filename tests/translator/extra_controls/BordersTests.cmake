# the window-border class, its subclassing engine and the label button
qel_test(test_borders
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BorderDrawingTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SubclassEngineTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cBordersTest.cpp ${CMAKE_CURRENT_LIST_DIR}/BTNTest.cpp
    LIBS qel_borders qel_btn)
