DWORD Task::Store() { return m_order.AddOrderProduct(line) ? AddOrder(p) : 0; }  // allowed
