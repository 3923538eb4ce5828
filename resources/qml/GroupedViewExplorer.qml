import QtQuick 2.15

// The records of a group as a grid of pictures with captions, over the whole screen. The
// program calls wheelEvent(delta) and currentItemIndex() on this root object.
Item {
    id: root

    // The window's controller; a stand-in lets the file load on its own.
    property var ctrl: (typeof controller !== "undefined" && controller) ? controller : dummy

    width: ctrl.controllerWidth()
    height: ctrl.controllerHeight()

    function wheelEvent(delta) {
        var range = grid.contentHeight - grid.height
        if (range <= 0)
            return
        var step = grid.height * 0.8
        var target = grid.contentY - grid.originY + (delta > 0 ? -step : step)
        grid.contentY = grid.originY + Math.max(0, Math.min(range, target))
    }

    function currentItemIndex() {
        return grid.currentIndex
    }

    QtObject {
        id: dummy
        function controllerWidth() { return 640 }
        function controllerHeight() { return 480 }
        function controllerTitle() { return "dummy" }
        function isMac() { return false }
        function closeWindow() {}
        function itemCount() { return 0 }
        function imageOfItem(i) { return "" }
        function descriptionOfItem(i) { return "" }
        function onFlickerDoubleClick(i) {}
    }

    // A click beside the panel closes the window.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: root.ctrl.closeWindow()
    }

    Rectangle {
        id: panel
        objectName: "panel"
        width: 200
        height: 200
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        radius: 20
        color: Qt.rgba(0, 0, 0, 0.7)
        border.width: 3
        border.color: Qt.rgba(1, 1, 1, 0.6)

        // Clicks on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: title
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 50
            anchors.rightMargin: 50
            horizontalAlignment: Text.AlignHCenter
            text: root.ctrl.controllerTitle()
            font.family: "Arial"
            font.pointSize: 16
            color: "white"
            wrapMode: Text.WrapAnywhere
        }

        Image {
            id: closeButton
            width: 30
            height: 30
            y: 10
            x: root.ctrl.isMac() ? 10 : parent.width - width - 10
            source: closeArea.containsMouse ? "qrc:/mask/fullscreen_toolbar_buttons/delete_on.png"
                                            : "qrc:/mask/fullscreen_toolbar_buttons/delete_off.png"
            // The explorer keeps nothing once it closes.
            cache: false

            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton
                onClicked: root.ctrl.closeWindow()
            }
        }

        GridView {
            id: grid
            objectName: "grid"
            anchors.top: title.bottom
            anchors.topMargin: 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(cellWidth, Math.floor((parent.width - 60) / cellWidth) * cellWidth)
            clip: true
            opacity: 0
            cellWidth: 220
            cellHeight: 220
            snapMode: GridView.SnapToRow
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            model: ListModel { id: cells }

            highlight: Rectangle {
                color: Qt.rgba(1, 1, 1, 0.1)
                border.width: 2
                border.color: Qt.rgba(1, 1, 1, 0.6)
                radius: 10
            }
            highlightMoveDuration: 0

            delegate: Item {
                id: cell
                width: grid.cellWidth
                height: grid.cellHeight
                scale: GridView.isCurrentItem ? 1.1 : 1.0
                Behavior on scale { NumberAnimation { duration: 100 } }

                Image {
                    id: picture
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 5
                    width: 180
                    height: 180
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    smooth: true
                    cache: false
                    source: model.picture
                }

                Text {
                    anchors.top: picture.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 5
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: model.description
                    font.family: "Arial"
                    font.pointSize: 14
                    color: "white"
                }

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton
                    onEntered: grid.currentIndex = index
                    onClicked: root.ctrl.onFlickerDoubleClick(index)
                }
            }
        }

        ScrollBar {
            anchors.top: grid.top
            anchors.bottom: grid.bottom
            anchors.right: parent.right
            anchors.rightMargin: 10
            flickable: grid
            visible: grid.contentHeight > grid.height
        }
    }

    ParallelAnimation {
        id: opening
        NumberAnimation { target: panel; property: "width"; to: root.width - 100; duration: 100 }
        NumberAnimation { target: panel; property: "height"; to: root.height - 100; duration: 100 }
        NumberAnimation { target: grid; property: "opacity"; to: 1; duration: 500 }
    }

    Component.onCompleted: {
        var count = root.ctrl.itemCount()
        for (var i = 0; i < count; ++i)
            cells.append({ "picture": root.ctrl.imageOfItem(i), "description": root.ctrl.descriptionOfItem(i) })
        opening.start()
    }
}
