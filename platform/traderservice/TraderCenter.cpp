#include "traderservice/TraderCenter.h"

#include "utils/Singleton.h"

namespace gqservice {

TraderCenter* TraderCenter::instance()
{
    return utils::CSingletonT<TraderCenter>::instance();
}

} // namespace gqservice
