# the window-border class with its subclassing engine
qel_library(qel_borders
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BorderDrawing.cpp ${CMAKE_CURRENT_LIST_DIR}/EventLog.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SubclassEngine.cpp ${CMAKE_CURRENT_LIST_DIR}/cBorders.cpp
    LIBS qel_platform_core qel_platform_ui qel_platform_draw qel_platform_hook Qt6::Widgets)
# the label button
qel_library(qel_btn
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BTN.cpp ${CMAKE_CURRENT_LIST_DIR}/BTNLabel.cpp ${CMAKE_CURRENT_LIST_DIR}/BTNShape.cpp
    LIBS qel_platform_core qel_platform_ui qel_platform_hook Qt6::Widgets)
