// What the activities add to a world: the achievement, activity and task components of the
// registry (in that order), and in the component factory the achievement forms, the event list
// with its entries, the daily reward dialogs, the diamond card, the star exchange, the check-ins,
// the fortune wheel and invitations, the offers, the piggy bank, the reading treasure and the
// reward fly-in. The assembly calls it once per session, in the order of the world's parts.
//
//   RegisterActivitiesPieces(platform::ComponentRegistry::global());
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace Quorvel {

void RegisterActivitiesPieces(platform::ComponentRegistry& registry);

}  // namespace Quorvel
