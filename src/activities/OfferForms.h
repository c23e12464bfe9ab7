// The forms of the limited-time discount and the treasure boxes, and what the home screen's
// pop-up queue asks of the discount.
//
//   OfferForms::RegisterAll();   // once per world, with the other form classes
//   OfferForms::AddTo(home);     // the home services, before they are installed
#pragma once

namespace Quorvel {

struct HomeServices;

class OfferForms {
 public:
  static void RegisterAll();
  static void AddTo(HomeServices& services);
};

}  // namespace Quorvel
