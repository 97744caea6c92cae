#pragma once

#include <QObject>

namespace nuvrel {

class BannerView;
class TargetPresenter;
class YearModel;

// The band at the foot of the window: where this year stands against its
// target, and the measure that would save it the most. Both follow the
// target's standing, which is worked out after every change of the year.
class BandLines : public QObject {
  Q_OBJECT

 public:
  // All must outlive it.
  BandLines(YearModel& model, const TargetPresenter& standing, BannerView& band, QObject* parent = nullptr);

  // From now on the band names the measure that would save this year the
  // most. The program calls it once the window has been painted: reading
  // the measures is no part of the first paint.
  void StartAdvice();

 private:
  void ShowTarget();
  void ShowAdvice();

  YearModel& m_model;
  const TargetPresenter& m_standing;
  BannerView& m_band;
  bool m_adviceStarted = false;
};

}  // namespace nuvrel
