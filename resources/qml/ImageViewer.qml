import QtQuick 2.15

// A record's pictures one at a time inside a rounded dark frame, with a counter, previous
// and next buttons, the arrow keys and the wheel. Escape is handled by the window.
Rectangle {
    id: root

    property var ctrl: (typeof controller !== "undefined" && controller) ? controller : dummy
    // Partial wheel notches (touch pads, fine wheels), summed until a whole one.
    property int wheelRemainder: 0

    width: ctrl.controllerWidth()
    height: ctrl.controllerHeight()
    color: "transparent"

    function wheelEvent(delta) {
        wheelRemainder += delta
        while (wheelRemainder >= 120) {
            wheelRemainder -= 120
            pictures.previous()
        }
        while (wheelRemainder <= -120) {
            wheelRemainder += 120
            pictures.next()
        }
    }

    QtObject {
        id: dummy
        function controllerWidth() { return 640 }
        function controllerHeight() { return 480 }
        function controllerTitle() { return "dummy" }
        function isMac() { return false }
        function closeWindow() {}
        function debug(text) { console.log(text) }
        function itemCount() { return 0 }
        function initialIndex() { return 0 }
        function imageOfItem(i) { return "" }
        function sizeOfItem(i) { return Qt.size(-1, -1) }
        function descriptionOfItem(i) { return "" }
    }

    // A click anywhere that nothing else takes closes the window.
    MouseArea {
        anchors.fill: parent
        onClicked: root.ctrl.closeWindow()
    }

    Rectangle {
        id: frame
        objectName: "frame"
        clip: true
        width: 200
        height: 200
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        radius: 20
        color: Qt.rgba(0, 0, 0, 0.7)
        border.width: 3
        border.color: Qt.rgba(1, 1, 1, 0.6)

        states: State {
            name: "started"
            PropertyChanges {
                target: frame
                x: 50
                y: 50
                width: root.width - 100
                height: root.height - 100
            }
        }
        transitions: Transition {
            NumberAnimation { properties: "x,y,width,height"; duration: 100 }
        }
        Component.onCompleted: state = "started"

        Item {
            id: banner
            objectName: "banner"
            height: 60
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top

            MouseArea { anchors.fill: parent }

            Text {
                id: counter
                objectName: "counter"
                anchors.centerIn: parent
                font.family: "Arial"
                font.pointSize: 16
                color: "white"
                wrapMode: Text.WrapAnywhere
                text: "title" + root.ctrl.controllerTitle()
            }

            Image {
                id: previousButton
                objectName: "previousButton"
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: counter.left
                anchors.rightMargin: 20
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                smooth: true
                visible: false
                scale: previousArea.containsMouse ? 1.1 : 1.0
                source: previousArea.containsMouse ? "qrc:/mask/fullscreen_toolbar_buttons/left_on.png"
                                                   : "qrc:/mask/fullscreen_toolbar_buttons/left_off.png"
                MouseArea {
                    id: previousArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pictures.previous()
                }
            }

            Image {
                id: nextButton
                objectName: "nextButton"
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: counter.right
                anchors.leftMargin: 20
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                smooth: true
                visible: false
                scale: nextArea.containsMouse ? 1.1 : 1.0
                source: nextArea.containsMouse ? "qrc:/mask/fullscreen_toolbar_buttons/right_on.png"
                                               : "qrc:/mask/fullscreen_toolbar_buttons/right_off.png"
                MouseArea {
                    id: nextArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: pictures.next()
                }
            }
        }

        FocusScope {
            id: pictures
            objectName: "pictures"
            anchors.top: banner.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            focus: true

            property int currentIndex: 0
            property bool firstInFront: true

            function load() {
                var element = firstInFront ? second : first
                previousButton.visible = currentIndex > 0
                nextButton.visible = currentIndex < root.ctrl.itemCount() - 1
                counter.text = (currentIndex + 1) + " / " + root.ctrl.itemCount()
                var s = root.ctrl.sizeOfItem(currentIndex)
                element.width = s.width
                element.height = s.height
                element.sourceSize = s
                element.source = root.ctrl.imageOfItem(currentIndex)
                firstInFront = element === first
                state = firstInFront ? "first" : "second"
            }
            function next() {
                if (currentIndex < root.ctrl.itemCount() - 1) {
                    currentIndex += 1
                    load()
                }
            }
            function previous() {
                if (currentIndex > 0) {
                    currentIndex -= 1
                    load()
                }
            }

            Keys.onLeftPressed: previous()
            Keys.onRightPressed: next()

            Image {
                id: first
                objectName: "firstPicture"
                anchors.centerIn: parent
                // Each picture is seen once: none is kept once it is replaced.
                cache: false
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                opacity: 0
                MouseArea { anchors.fill: parent }
            }
            Image {
                id: second
                objectName: "secondPicture"
                anchors.centerIn: parent
                // Each picture is seen once: none is kept once it is replaced.
                cache: false
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                opacity: 0
                MouseArea { anchors.fill: parent }
            }

            states: [
                State {
                    name: "first"
                    PropertyChanges { target: first; opacity: 1 }
                    PropertyChanges { target: second; opacity: 0 }
                },
                State {
                    name: "second"
                    PropertyChanges { target: first; opacity: 0 }
                    PropertyChanges { target: second; opacity: 1 }
                }
            ]
            transitions: Transition {
                NumberAnimation { properties: "opacity"; duration: 500 }
            }

            Component.onCompleted: {
                currentIndex = root.ctrl.initialIndex()
                load()
            }
        }
    }

    // Over everything, in the frame's corner.
    Image {
        id: closeButton
        objectName: "closeButton"
        z: 10000
        width: 30
        height: 30
        y: frame.y + 10
        x: root.ctrl.isMac() ? frame.x + 10 : frame.x + frame.width - width - 10
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
        smooth: true
        source: closeArea.containsMouse ? "qrc:/mask/fullscreen_toolbar_buttons/delete_on.png"
                                        : "qrc:/mask/fullscreen_toolbar_buttons/delete_off.png"
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                root.ctrl.debug("close")
                root.ctrl.closeWindow()
            }
        }
    }
}
