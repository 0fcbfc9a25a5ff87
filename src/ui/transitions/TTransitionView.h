/*
 * Publishes the settings of TCustomTransitionView as Qt properties, so the meta-object system can
 * read and write each one by name through the inherited getters and setters. The class adds no
 * behaviour of its own and takes over the base constructors unchanged.
 */
#pragma once
// The transition player control as forms place it: TCustomTransitionView with its properties
// published (Qt properties, so a form or a test can set them by name).
#include "ui/transitions/TCustomTransitionView.h"

namespace glow {

// StyleName and Progress are declared STORED false, so they can be set and read by name but are
// not marked as part of the object's stored state; the other properties are.
class TTransitionView : public TCustomTransitionView {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QImage BgPicture READ BgPicture WRITE setBgPicture)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(QString StyleName READ StyleName WRITE setStyleName STORED false)
    Q_PROPERTY(int Step READ Step WRITE setStep)
    Q_PROPERTY(int Delay READ Delay WRITE setDelay)
    Q_PROPERTY(bool ExactTiming READ ExactTiming WRITE setExactTiming)
    Q_PROPERTY(bool Threaded READ Threaded WRITE setThreaded)
    Q_PROPERTY(bool Manual READ Manual WRITE setManual)
    Q_PROPERTY(bool Reverse READ Reverse WRITE setReverse)
    Q_PROPERTY(bool OverDraw READ OverDraw WRITE setOverDraw)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Proportional READ Proportional WRITE setProportional)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(int FrameWidth READ FrameWidth WRITE setFrameWidth)
    Q_PROPERTY(QColor FrameColor READ FrameColor WRITE setFrameColor)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(int Progress READ Progress WRITE setProgress STORED false)

  public:
    using TCustomTransitionView::TCustomTransitionView;
};

}  // namespace glow
